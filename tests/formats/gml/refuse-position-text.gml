graph [
  node [ id 1 x 10 y "top" ]
]
