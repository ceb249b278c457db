graph [
  node [ id 1 x 10.0 y 20.0 graphics [ x 10.0 y 80.0 ] ]
]
